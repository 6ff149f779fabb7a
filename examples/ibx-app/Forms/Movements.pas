unit Movements;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, StdCtrls, Grids, DBGrids, DBCtrls, Mask, DB, IBCustomDataSet;

type
  TfrmMovements = class(TForm)
    lblQty: TLabel;
    grdMovements: TDBGrid;
    dbeQty: TDBEdit;
    navMovements: TDBNavigator;
    btnClose: TButton;
    dsetMovements: TIBDataSet;
    dsetMovementsMOVE_ID: TIntegerField;
    dsetMovementsPART_NO: TIntegerField;
    dsetMovementsMOVED_ON: TDateField;
    dsetMovementsQTY: TIntegerField;
    dsMovements: TDataSource;
    procedure FormShow(Sender: TObject);
    procedure FormClose(Sender: TObject; var Action: TCloseAction);
    procedure dsetMovementsNewRecord(DataSet: TDataSet);
  end;

var
  frmMovements: TfrmMovements;

implementation

uses
  DataMod;

{$R *.dfm}

procedure TfrmMovements.FormShow(Sender: TObject);
begin
  Caption := 'Stock movements - ' + dmStock.qryPartsDESCRIPTION.Value;
  dsetMovements.Open;
end;

procedure TfrmMovements.dsetMovementsNewRecord(DataSet: TDataSet);
begin
  dsetMovementsPART_NO.Value := dmStock.qryPartsPART_NO.Value;
  dsetMovementsMOVED_ON.Value := Date;
end;

procedure TfrmMovements.FormClose(Sender: TObject; var Action: TCloseAction);
begin
  // Posted movements change ON_HAND through a trigger, so the part list
  // is read again; TIBDataSet keeps its own rows until it is reopened
  if dsetMovements.State in dsEditModes then
    dsetMovements.Post;
  dsetMovements.Close;
  dmStock.trStock.CommitRetaining;
  dmStock.qryParts.Refresh;
end;

end.
