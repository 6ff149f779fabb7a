object frmMovements: TfrmMovements
  Left = 240
  Top = 150
  BorderStyle = bsDialog
  Caption = 'Stock movements'
  ClientHeight = 329
  ClientWidth = 497
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poOwnerFormCenter
  OnShow = FormShow
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object lblQty: TLabel
    Left = 8
    Top = 252
    Width = 45
    Height = 13
    Caption = 'Quantity:'
  end
  object grdMovements: TDBGrid
    Left = 8
    Top = 8
    Width = 481
    Height = 233
    DataSource = dsMovements
    TabOrder = 0
    TitleFont.Charset = DEFAULT_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -11
    TitleFont.Name = 'Tahoma'
    TitleFont.Style = []
  end
  object dbeQty: TDBEdit
    Left = 64
    Top = 248
    Width = 73
    Height = 21
    DataField = 'QTY'
    DataSource = dsMovements
    TabOrder = 1
  end
  object navMovements: TDBNavigator
    Left = 248
    Top = 246
    Width = 240
    Height = 25
    DataSource = dsMovements
    VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbPost, nbCancel]
    TabOrder = 2
  end
  object btnClose: TButton
    Left = 414
    Top = 296
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Close'
    ModalResult = 2
    TabOrder = 3
  end
  object dsetMovements: TIBDataSet
    Database = dmStock.dbStock
    Transaction = dmStock.trStock
    BufferChunks = 1000
    CachedUpdates = False
    DeleteSQL.Strings = (
      'delete from MOVEMENTS where MOVE_ID = :OLD_MOVE_ID')
    InsertSQL.Strings = (
      'insert into MOVEMENTS (MOVE_ID, PART_NO, MOVED_ON, QTY)'
      'values (:MOVE_ID, :PART_NO, :MOVED_ON, :QTY)')
    RefreshSQL.Strings = (
      'select MOVE_ID, PART_NO, MOVED_ON, QTY from MOVEMENTS'
      'where MOVE_ID = :MOVE_ID')
    SelectSQL.Strings = (
      'select MOVE_ID, PART_NO, MOVED_ON, QTY from MOVEMENTS'
      'where PART_NO = :PART_NO'
      'order by MOVED_ON desc')
    ModifySQL.Strings = (
      'update MOVEMENTS set MOVED_ON = :MOVED_ON, QTY = :QTY'
      'where MOVE_ID = :OLD_MOVE_ID')
    GeneratorField.Field = 'MOVE_ID'
    GeneratorField.Generator = 'GEN_MOVE_ID'
    DataSource = dmStock.dsParts
    OnNewRecord = dsetMovementsNewRecord
    Left = 400
    Top = 64
    object dsetMovementsMOVE_ID: TIntegerField
      FieldName = 'MOVE_ID'
      Origin = '"MOVEMENTS"."MOVE_ID"'
      Visible = False
    end
    object dsetMovementsPART_NO: TIntegerField
      FieldName = 'PART_NO'
      Origin = '"MOVEMENTS"."PART_NO"'
      Visible = False
    end
    object dsetMovementsMOVED_ON: TDateField
      DisplayLabel = 'Date'
      FieldName = 'MOVED_ON'
      Origin = '"MOVEMENTS"."MOVED_ON"'
    end
    object dsetMovementsQTY: TIntegerField
      DisplayLabel = 'Quantity'
      FieldName = 'QTY'
      Origin = '"MOVEMENTS"."QTY"'
    end
  end
  object dsMovements: TDataSource
    DataSet = dsetMovements
    Left = 432
    Top = 64
  end
end
